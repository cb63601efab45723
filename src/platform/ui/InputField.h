#pragma once

#include <string>

#include "platform/SceneEvent.h"
#include "platform/ui/Widget.h"

namespace fw {

class InputField : public Widget {
public:
    std::string text;
    std::string placeholder;
    int characterLimit = 0;  // 0: no limit
    SceneEventT<const std::string&> onEndEdit;

    // What a keyboard or a bot types, then confirms.
    void Submit(const std::string& typed) {
        if (!isActiveAndEnabled()) return;
        text = characterLimit > 0 && typed.size() > static_cast<std::size_t>(characterLimit)
                   ? typed.substr(0, static_cast<std::size_t>(characterLimit))
                   : typed;
        onEndEdit.Invoke(text);
    }
};

}  // namespace fw
