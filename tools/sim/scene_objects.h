#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/registry.h"

namespace sim {

// A script names an object as "@Name" (the first object of that name in scene
// order, hidden ones included), "@Name#N" (the N-th of that name, from 1) or
// by its path from the top ("Screen/Hud/Score"). Null when there is none.
engine::SceneObject* FindObject(engine::Engine& engine, const std::string& objectName);
// Splits "Name#N" into the name and N; N is 1 when the text has no "#N" end.
std::string CountedName(const std::string& text, int* nth);
// How many objects of the scene, hidden ones too, bear that name.
int CountNamed(engine::Engine& engine, const std::string& name);
// "1 diagnostic line", "3 diagnostic lines": a count in plain words.
std::string CountOf(long long n, const std::string& thing);

// A text in double quotes as JSON writes it; bytes that are not UTF-8 show
// as U+FFFD instead of stopping the tool.
std::string QuotedText(const std::string& text);

// A field value as a script shows and compares it: JSON, with floats cut to
// six significant digits so 0.1 reads as 0.1.
std::string FormatValue(const engine::Json& value);

// Every field and state an object shows, one per line: its flags and
// transform, then each behaviour with its registered fields.
std::string DumpObject(const engine::SceneObject& object);

// The scene's objects as an indented tree with their active flags.
std::string DumpTree(engine::Engine& engine);

// The text of the object's TextLabel (or the first one under it); false when
// it has none.
bool LabelText(const engine::SceneObject& object, std::string* text);

}  // namespace sim
