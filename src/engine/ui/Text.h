#pragma once

#include <string>

#include "engine/Handle.h"
#include "engine/ui/Widget.h"

namespace fw {

// Which of the game's two typefaces a text is set in: the reading face, or the display face of titles.
enum class TextFace { Body, Heading };

class Text : public Widget {
public:
    std::string text;
    Color color;
    int fontSize = 24;
    TextFace face = TextFace::Body;
    // A reward's coins: while this number counts up, the window shows coins flying from it to that
    // counter (the wallet's), with a burst of confetti. Picture only.
    Handle<Text> coinsFlyTo;
};

}  // namespace fw
