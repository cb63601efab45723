/*
 * Builds one scripted deer as a small object tree and sets its AnimalBehavior field by field. A
 * rig object holds the animal and its flight marker side by side, and the animal carries a head
 * with an eye, and a body. The parts are made first and handed to the behaviour as handles; the
 * rig comes back to the caller.
 */
#include "scenes/ScriptedWildlife.h"

#include <memory>

#include "engine/Animation.h"
#include "engine/AudioSource.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "scenes/AnimalLooks.h"
#include "scenes/SceneAudio.h"
#include "wildlife/AnimalBehavior.h"

namespace fw::scenes {

Object& MakeScriptedDeer(Engine& e, Object& root, Vec3 at, Vec3 flight, ObjectHandle wolf) {
    Object& rig = e.CreateObject("ScriptedDeer", &root);
    Object& deer = e.CreateObject("Stag", &rig);
    deer.SetPosition(at);
    deer.AddComponent<NavMeshAgent>().speed = 3;
    auto& anim = deer.AddComponent<Animation>();
    // These names are the ones the pose fields below refer to, so renaming a clip means changing
    // its pose too.
    anim.AddClip("Idle", 2.0f);
    anim.AddClip("Walk", 1.0f, true);
    anim.AddClip("Look", 1.0f);
    anim.AddClip("Run", 0.8f, true);
    anim.AddClip("die", 1.5f);
    AddVoice(deer, "death_deer", 1.2f);
    auto& b = deer.AddComponent<AnimalBehavior>();
    b.Player = wolf;  // the wolves are still inactive when it is created, where it looks for one
    b.wild = false;
    b.health = 100;
    b.runningSpeed = 6;
    b.distanceBetween = 7;
    b.distance = 1e9f;  // nothing measured yet: not near
    b.animalVision = 0;
    b.dieFX = std::make_shared<AudioClip>(AudioClip{"death_deer", 1.2f});
    b.fallFX = std::make_shared<AudioClip>(AudioClip{"fall", 0.6f});
    b.idlePose = {"Idle"};
    b.walkPose = {"Walk"};
    b.lookPose = {"Look"};
    b.runPose = {"Run"};
    b.deathPose = {"die"};
    // No attack clip is added above, so the attack pose borrows Idle.
    b.attackPose = {"Idle"};
    Object& head = e.CreateObject("Head", &deer);
    head.localPosition = {0, 1.4f, 0.6f};
    b.myHead = head.AddComponent<SphereCollider>().HandleTo<SphereCollider>();
    Object& eye = e.CreateObject("Eye", &head);
    eye.localRotation = Quat::Euler(90, 0, 0);  // its up axis looks ahead
    b.headpoint = eye.GetHandle();
    Object& body = e.CreateObject("Body", &deer);
    b.myBody = body.AddComponent<CapsuleCollider>().HandleTo<CapsuleCollider>();
    // The marker hangs under the rig and not under the deer: as a child of the deer it would move
    // along with it and could not be reached.
    Object& away = e.CreateObject("Flight", &rig);
    away.SetPosition(flight);
    b.runningPoints = {away.GetHandle()};
    b.walkPoints = {away.GetHandle()};
    DressAnimal(deer, content::Species::Deer);
    return rig;
}

}  // namespace fw::scenes
