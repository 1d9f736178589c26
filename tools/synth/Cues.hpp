#pragma once
// Every sound the game plays, as the synthesiser writes it to sounds/NAME.wav.
// The tests check the written files against this table, and docs/sounds.md lists
// where each one is used.
#include <string_view>

namespace synth {

struct Cue {
  std::string_view name;   // resource name: sounds/<name>.wav
  std::string_view group;  // the mixer group its sources should use
  bool loop;               // made to repeat seamlessly
  float loudDb;            // loudness: RMS of its loudest 100 ms, dBFS
};

inline constexpr Cue kCues[] = {
    // The rope.
    {"rope/start", "Rope", false, -13},
    {"rope/stretch_loop", "Rope", true, -18},
    {"rope/throw", "Rope", false, -14},
    {"rope/hook", "Rope", false, -9},
    {"rope/touch", "Rope", false, -16},
    // Robbers on the way.
    {"robber/release", "Robbers", false, -12},
    {"robber/slide_loop", "Robbers", true, -20},
    {"robber/finish", "Robbers", false, -16},
    {"robber/happy_1", "Robbers", false, -11},
    {"robber/happy_2", "Robbers", false, -11},
    {"robber/happy_3", "Robbers", false, -11},
    {"robber/happy_4", "Robbers", false, -11},
    {"robber/scream_1", "Robbers", false, -11},
    {"robber/scream_2", "Robbers", false, -11},
    {"robber/scream_3", "Robbers", false, -11},
    // Deaths, one per cause.
    {"death/cut", "Robbers", false, -9},
    {"death/fire", "Robbers", false, -9},
    {"death/crush", "Robbers", false, -8},
    {"death/laser", "Robbers", false, -9},
    {"death/electric", "Robbers", false, -10},
    {"death/freeze", "Robbers", false, -11},
    {"death/toxic", "Robbers", false, -10},
    {"death/cactus", "Robbers", false, -10},
    {"death/spike", "Robbers", false, -8},
    {"death/fall", "Robbers", false, -12},
    {"death/default", "Robbers", false, -12},
    // The finish platform, stars and crown.
    {"finish/star_1", "Effects", false, -10},
    {"finish/star_2", "Effects", false, -10},
    {"finish/star_3", "Effects", false, -9},
    {"finish/progress", "Effects", false, -17},
    {"crown/collect", "Effects", false, -10},
    {"crown/respawn", "Effects", false, -13},
    // Hazards and level mechanisms.
    {"hazard/saw_loop", "InGameObstacles", true, -17},
    {"hazard/laser_hum_loop", "InGameObstacles", true, -22},
    {"hazard/laser_burn_loop", "InGameObstacles", true, -19},
    {"hazard/switch", "InGameObstacles", false, -12},
    {"hazard/crusher_slam", "InGameObstacles", false, -7},
    {"hazard/crusher_move", "InGameObstacles", false, -17},
    {"hazard/electric_buzz_loop", "InGameObstacles", true, -21},
    {"hazard/electric_on", "InGameObstacles", false, -13},
    {"hazard/acid_start", "InGameObstacles", false, -13},
    {"hazard/acid_loop", "InGameObstacles", true, -20},
    {"hazard/cannon_shot", "InGameObstacles", false, -6},
    {"hazard/blaster_shot", "InGameObstacles", false, -11},
    {"hazard/projectile_hit", "InGameObstacles", false, -11},
    {"hazard/bomb_tick", "InGameObstacles", false, -12},
    {"hazard/bomb_fuse_loop", "InGameObstacles", true, -22},
    {"hazard/bomb_explosion", "InGameObstacles", false, -5},
    {"hazard/freezer_blast", "InGameObstacles", false, -13},
    {"hazard/glass_shatter", "InGameObstacles", false, -10},
    {"hazard/taser_zap", "InGameObstacles", false, -11},
    {"hazard/crate_break", "InGameObstacles", false, -10},
    {"props/jelly_splash_1", "InGameObstacles", false, -12},
    {"props/jelly_splash_2", "InGameObstacles", false, -12},
    {"props/jelly_splash_3", "InGameObstacles", false, -12},
    {"props/bump", "InGameObstacles", false, -12},
    {"hazard/freezer_hiss_loop", "InGameObstacles", true, -23},
    {"hazard/wrecking_ball_thud", "InGameObstacles", false, -9},
    // Menus and panels.
    {"ui/button_click", "UI", false, -13},
    {"ui/panel_whoosh", "UI", false, -18},
    {"ui/badge_pop", "UI", false, -11},
    {"ui/win_jingle", "UI", false, -10},
    {"ui/lose_jingle", "UI", false, -11},
    // Music, played in this order as an endless playlist.
    {"music/heist_groove", "Music", true, -13},
    {"music/rooftop_run", "Music", true, -13},
    {"music/vault_lounge", "Music", true, -13},
};

}  // namespace synth
