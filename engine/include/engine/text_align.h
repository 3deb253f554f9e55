#pragma once

// Where a text stands against its anchor: shared by the text labels and the
// frame output's items, so a back end reads it without the components.

namespace engine {

enum class TextAlign { Left, Center, Right };

}  // namespace engine
