#pragma once

// Names one part of the game sends by string to another: the object a message goes to and
// the message itself. Sender and receiver both use these, so neither can drift.
namespace game::messages {

// The stand-alone level's canvas, which holds the level states, the tally and the countdown.
inline constexpr const char* kCanvas = "Canvas";
// The door a blown oil drum slides open.
inline constexpr const char* kDoors = "Doors";
// Messages the level states answer on the canvas.
inline constexpr const char* kLevelComplete = "LevelComplete";
inline constexpr const char* kLevelFail = "LevelFail";

}  // namespace game::messages
