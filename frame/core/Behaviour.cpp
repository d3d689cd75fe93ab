/*
 * Forwards a behaviour's requests to its object's scene and that scene's scheduler. Routines and
 * timed calls are registered under the behaviour itself, which is how the stop and cancel calls
 * name whose work to end. Except for alive(), everything here needs Bind to have set the owner
 * first.
 */
#include "frame/core/Behaviour.h"

#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"

Scene& Behaviour::scene() const { return owner_->scene(); }

const Services& Behaviour::services() const { return scene().services(); }

void Behaviour::AskPresent() { scene().RequestPresent(*this); }

bool Behaviour::alive() const { return owner_ && !owner_->destroyPending(); }

void Behaviour::StartRoutine(Routine routine) {
    scene().scheduler().StartRoutine(this, std::move(routine), scene().time());
}

void Behaviour::StartAnimation(Routine routine) {
    scene().scheduler().StartAnimation(this, std::move(routine), scene().time());
}

void Behaviour::StopAllRoutines() { scene().scheduler().StopRoutines(this); }

void Behaviour::InvokeRepeating(std::function<void()> call, float delay, float period) {
    scene().scheduler().Schedule(this, std::move(call), scene().time(), delay, period);
}

void Behaviour::CancelInvoke() { scene().scheduler().CancelCalls(this); }
