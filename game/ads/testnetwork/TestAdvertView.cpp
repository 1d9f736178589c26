/*
 * Ties the close button to a handler that runs at most once each time it is set, and switches
 * parts of the advert on and off, passing over parts that are not set.
 */
#include "game/ads/testnetwork/TestAdvertView.hpp"

#include <utility>

#include "engine/core/GameObject.hpp"

namespace game {

void TestAdvertView::Awake() {
  if (auto* b = closeButton.get()) b->onClick.Add(this, [this] { Close(); });
}

void TestAdvertView::OnDestroy() {
  if (auto* b = closeButton.get()) b->onClick.Remove(this);
}

void TestAdvertView::ShowCloseButton(bool shown) { SetShown(closeButton.get(), shown); }
bool TestAdvertView::closeButtonShown() const { return Shown(closeButton.get()); }

void TestAdvertView::Close() {
  // Taken out first: whatever the handler does, a second press finds nothing to call.
  std::function<void()> close = std::exchange(onClose, nullptr);
  // Runs the local copy, so the handler may set a new onClose without destroying the function
  // being run.
  if (close) close();
}

void TestAdvertView::SetShown(engine::Component* part, bool shown) {
  if (part && part->gameObject().activeSelf() != shown) part->gameObject().SetActive(shown);
}

// Looks at the whole hierarchy, whereas SetShown compares only the part's own switch.
bool TestAdvertView::Shown(const engine::Component* part) { return part && part->gameObject().activeInHierarchy(); }

}  // namespace game
