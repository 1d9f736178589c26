#pragma once
// Makes the privacy-consent panels and the privacy button known to templates.
namespace game {

void RegisterConsentComponents();

}  // namespace game
