// The main menu: logs its start, keeps the screen awake and starts play through the loading overlay.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

class Menu : public fw::Component {
public:
    static inline fw::Handle<Menu> instance;

    fw::ObjectHandle loading;  // the loading overlay

    void OnCreated() override;
    void Start() override;
    void play();
};
