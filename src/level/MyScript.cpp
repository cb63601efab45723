/*
 * Turns on this object's input reader, or logs its absence and carries on.
 */
#include "level/MyScript.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "hunt/InputReader.h"

void MyScript::Start() {
    if (auto* reader = GetComponent<fw::InputReader>())
        reader->SetEnabled(true);
    else
        fw::Log::Debug("MyScript: no input reader on " + object().name);
}
