#pragma once
// A fault in a content file (a template, scene, animation, the mixer layout, a level
// catalogue ...): the message names the file, the place and what was expected. The
// messages are made by ContentReader; this header is light so that any code may
// catch the error without the JSON library.
#include <stdexcept>

namespace engine {

class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
