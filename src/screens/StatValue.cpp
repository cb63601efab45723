/*
 * Writes the bar's value to the label each frame, rounded to the nearest whole number.
 */
#include "screens/StatValue.h"

#include <cmath>
#include <string>

void StatValue::Update() {
    if (!bar || !label) return;
    label->text = std::to_string(static_cast<long>(std::lround(bar->value())));
}
