// The operations the atom managers share on their ball lists: refresh from the scene (newest
// first), show and hide, recolour and resize by selection or by atom, look-up and moves.
// Every per-atom read of a store list is bounds-checked; a missing entry is skipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"
#include "model/GUIDisplay.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"
#include "representations/AtomSelection.hpp"
#include "representations/updaters/BallUpdate.hpp"
#include "representations/RendererAccess.hpp"

namespace Molecule::View::BallList {

template <class T>
using List = std::vector<engine::Ref<T>>;

// Entry n of a per-atom list, or null past its end.
template <class V>
auto* At(V& list, std::int64_t n) {
    return n >= 0 && n < static_cast<std::int64_t>(list.size()) ? &list[static_cast<std::size_t>(n)] : nullptr;
}

// Every updater of the type in the scene, newest first (atom k is entry count - 1 - k).
template <class T>
void Refresh(List<T>& list) {
    list.clear();
    for (T* ball : engine::GameObject::FindObjectsOfType<T>()) list.emplace_back(ball);
}

template <class T>
void Disable(List<T>& list) {
    bool keepColliders = UI::UIData::atomtype == UI::UIData::AtomType::particleball;
    for (auto& ref : list)
        if (T* ball = ref.get()) {
            SetRendererEnabled(ball->gameObject(), false);
            if (!keepColliders) SetColliderEnabled(ball->gameObject(), false);
        }
}

template <class T>
void Enable(List<T>& list) {
    for (auto& ref : list)
        if (T* ball = ref.get()) {
            SetRendererEnabled(ball->gameObject(), true);
            SetColliderEnabled(ball->gameObject(), true);
        }
}

template <class T>
void DestroyUpdaters(List<T>& list) {
    for (auto& ref : list)
        if (T* ball = ref.get()) engine::GameObject::Destroy(ball);
}

template <class T>
void SetColor(List<T>& list, engine::Color col, const std::vector<std::string>& atoms, const std::string& residue,
              const std::string& chain) {
    AtomSelection selection(atoms, residue, chain);
    for (auto& ref : list)
        if (T* ball = ref.get())
            if (selection.Selects(ball->number, ball->tag()))
                if (auto* entry = At(Model::MoleculeModel::atomsColorList, ball->number)) *entry = col;
    BallUpdate::resetColors = true;
}

template <class T>
void SetColor(List<T>& list, engine::Color col, int atomNum) {
    for (auto& ref : list)
        if (T* ball = ref.get())
            if (ball->number == atomNum)
                if (auto* entry = At(Model::MoleculeModel::atomsColorList, ball->number)) *entry = col;
    BallUpdate::resetColors = true;
}

template <class T>
void SetRadii(List<T>& list, const std::vector<std::string>& atoms, const std::string& residue,
              const std::string& chain) {
    AtomSelection selection(atoms, residue, chain);
    for (auto& ref : list)
        if (T* ball = ref.get())
            if (selection.Selects(ball->number, ball->tag()))
                if (auto* entry = At(Model::MoleculeModel::atomsLocalScaleList, ball->number))
                    *entry = UI::GUIDisplay::newScale;
    BallUpdate::resetRadii = true;
    BallUpdate::bondsReadyToBeReset = true;
}

template <class T>
void SetRadii(List<T>& list, int id) {
    for (auto& ref : list)
        if (T* ball = ref.get())
            if (ball->number == id)
                if (auto* entry = At(Model::MoleculeModel::atomsLocalScaleList, id)) *entry = UI::GUIDisplay::newScale;
    BallUpdate::resetRadii = true;
    BallUpdate::bondsReadyToBeReset = true;
}

template <class T>
engine::GameObject* Get(List<T>& list, int id) {
    auto* entry = At(list, id);
    T* ball = entry ? entry->get() : nullptr;
    return ball ? ball->gameObject() : nullptr;
}

// Local position of every ball := entry `number` of the position list.
template <class T>
void MoveTo(List<T>& list, const std::vector<engine::Vector3>& positions) {
    for (auto& ref : list)
        if (T* ball = ref.get())
            if (auto* position = At(positions, ball->number)) ball->transform()->SetLocalPosition(*position);
}

// "_Color" := atomsColorList[n] on every ball's material.
template <class T>
void PushColors(List<T>& list) {
    for (auto& ref : list)
        if (T* ball = ref.get())
            if (auto* color = At(Model::MoleculeModel::atomsColorList, ball->number))
                if (engine::Material* material = MaterialOf(ball->gameObject())) material->SetColor("_Color", *color);
}

// Local scale := type radius x global radius x local scale / 100 on every ball.
template <class T>
void PushRadii(List<T>& list, float globalRadius) {
    for (auto& ref : list) {
        T* ball = ref.get();
        if (!ball) continue;
        auto* type = At(Model::MoleculeModel::atomsTypelist, ball->number);
        auto* scale = At(Model::MoleculeModel::atomsLocalScaleList, ball->number);
        if (!type || !*type || !scale) continue;
        float s = (*type)->radius * globalRadius * *scale / 100.0f;
        ball->transform()->SetLocalScale(engine::Vector3(s));
    }
}

template <class T>
engine::Color ColorAt(List<T>& list, const engine::Vector3& pos) {
    for (auto& ref : list)
        if (T* ball = ref.get())
            if (ball->transform()->position() == pos) return MaterialColor(ball->gameObject());
    return engine::Color::white();
}

}  // namespace Molecule::View::BallList
