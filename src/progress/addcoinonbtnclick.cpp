/*
 * Keeps the first live component as the shared instance; panaldeactive only logs.
 */
#include "progress/addcoinonbtnclick.h"

#include "engine/Log.h"

void addcoinonbtnclick::OnCreated() {
    if (!instance) instance = HandleTo<addcoinonbtnclick>();
}

void addcoinonbtnclick::panaldeactive() { fw::Log::Debug("watchvideoad"); }
