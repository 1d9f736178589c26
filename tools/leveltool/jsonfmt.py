"""Readable JSON for templates: small lists and small flat objects stay on one line."""
import json


def _short(v):
    if isinstance(v, list):
        return all(not isinstance(x, (list, dict)) for x in v) and len(json.dumps(v)) <= 60
    if isinstance(v, dict):
        return all(not isinstance(x, (list, dict)) or (isinstance(x, list) and _short(x)) for x in v.values()) \
            and len(json.dumps(v)) <= 100
    return True


def dumps(v, indent=0):
    pad = "  " * indent
    if isinstance(v, float):
        r = round(v, 4)
        if r == int(r):
            return str(int(r)) if abs(r) >= 1e-9 or True else "0"
        return repr(r)
    if isinstance(v, (str, int, bool)) or v is None:
        return json.dumps(v, ensure_ascii=False)
    if isinstance(v, list):
        if not v:
            return "[]"
        if _short(v):
            return "[" + ", ".join(dumps(x) for x in v) + "]"
        inner = ",\n".join(pad + "  " + dumps(x, indent + 1) for x in v)
        return "[\n" + inner + "\n" + pad + "]"
    if isinstance(v, dict):
        if not v:
            return "{}"
        if _short(v):
            return "{" + ", ".join(json.dumps(k) + ": " + dumps(x) for k, x in v.items()) + "}"
        inner = ",\n".join(pad + "  " + json.dumps(k) + ": " + dumps(x, indent + 1) for k, x in v.items())
        return "{\n" + inner + "\n" + pad + "}"
    raise TypeError(type(v))
