/*
 * Creates or reuses audio sources and sets their clip, mixer group and playback flags, handing
 * back a reference for further tuning. Loops get an object of their own, voices sit on the body
 * that makes them, and interface clicks share one source per engine.
 */
#include "scenes/SceneAudio.h"

#include <memory>

namespace fw::scenes {
namespace {

std::shared_ptr<const AudioClip> Clip(const std::string& name, float length) {
    return std::make_shared<AudioClip>(AudioClip{name, length});
}

}  // namespace

AudioSource& AddLoop(Engine& e, Object* parent, const std::string& clip, MixerGroup group, float volume) {
    AudioSource& s = e.CreateObject(clip, parent).AddComponent<AudioSource>();
    s.clip = Clip(clip, 20);
    s.loop = true;
    s.outputGroup = group;
    s.volume = volume;
    s.playOnEnable = true;
    if (s.isActiveAndEnabled()) s.Play();  // enabled before the clip was set
    return s;
}

AudioSource& AddVoice(Object& o, const std::string& clip, float length, bool spatial) {
    AudioSource* existing = o.GetComponent<AudioSource>();
    AudioSource& s = existing ? *existing : o.AddComponent<AudioSource>();
    // A clip already set wins, and then `clip` and `length` are ignored; the group and `spatial`
    // are overwritten either way.
    if (!s.clip) s.clip = Clip(clip, length);
    s.outputGroup = MixerGroup::Sound;
    s.spatial = spatial;
    return s;
}

AudioSource& UiSound(Engine& e) {
    // One per scene: the handle reads empty once the scene that held it is unloaded.
    static Handle<AudioSource> current;
    // The engine is compared too, so a live source belonging to another engine is not returned.
    if (AudioSource* s = current.Get(); s && &s->engine() == &e) return *s;
    AudioSource& s = e.CreateObject("UiSound").AddComponent<AudioSource>();
    s.clip = Clip("ui_click", 0.06f);
    s.outputGroup = MixerGroup::Sound;
    current = s.HandleTo<AudioSource>();
    return s;
}

}  // namespace fw::scenes
