#include "level/MyScript.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/kit/InputReader.h"

void MyScript::Start() {
    if (auto* reader = GetComponent<fw::InputReader>())
        reader->SetEnabled(true);
    else
        fw::Log::Debug("MyScript: no input reader on " + object().name);
}
