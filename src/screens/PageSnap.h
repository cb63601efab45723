// Pages a scroll bar by whole pages: the mouse wheel and a sideways swipe turn one page, a drag of the
// bar itself lands on the page nearest where it was let go, and between those the bar glides to its
// page, so the list never rests half-way between two. A value set from outside (the level list opening
// on its newest theme) is taken as the page nearest it. When the keyboard or controller focus moves onto
// a button of `items` (item i on page i / itemsPerPage), the list turns to that button's page.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/Scrollbar.h"

class PageSnap : public fw::Component {
public:
    fw::Handle<fw::Scrollbar> bar;
    int pages = 1;
    std::vector<fw::ObjectHandle> items;
    int itemsPerPage = 1;
    float swipePixels = 60;     // screen pixels sideways that make a swipe
    float glidePerSecond = 12;  // share of the way left to its page that the bar covers per second

    int page() const { return page_; }
    void Turn(int by);  // by pages, clamped to the list

    void Update() override;

private:
    float ValueOf(int page) const;
    int NearestPage(float value) const;
    void FollowFocus();

    int page_ = 0;
    float placed_ = -1;  // the value this component last gave the bar
    bool dragging_ = false;
    float dragFrom_ = 0, swipeFrom_ = 0, swipeTo_ = 0;
    fw::Handle<fw::Component> focusSeen_;
};
