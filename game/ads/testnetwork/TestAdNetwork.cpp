#include "game/ads/testnetwork/TestAdNetwork.hpp"

namespace game {

// Not built yet: without a network the game runs without adverts.
std::unique_ptr<IAdMediation> MakeTestAdNetwork() { return nullptr; }

}  // namespace game
