/*
 * Keeps a current object and a current group, which receive the faces pushed next; starting a new
 * one first drops an unused predecessor, so at least one of each exists.
 */
#include "surfaces/GeometryBuffer.hpp"

#include "engine/core/Log.hpp"

GeometryBuffer::GeometryBuffer() {
    objects.push_back(ObjectData{"default", {GroupData{"default", "default", {}}}, {}});
}

void GeometryBuffer::PushObject(const std::string& name) {
    // The test is on the file-wide vertex list, so once a vertex exists, objects are kept even
    // without faces.
    if (isEmpty()) objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(current_));
    objects.push_back(ObjectData{name, {GroupData{"default", "default", {}}}, {}});
    current_ = objects.size() - 1;
    curgr_ = 0;
}

void GeometryBuffer::PushGroup(const std::string& name) {
    auto& groups = current().groups;
    // Erase comes before push, so curgr_ is taken from the final size.
    if (curgr().isEmpty()) groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(curgr_));
    groups.push_back(GroupData{name, "default", {}});
    curgr_ = groups.size() - 1;
}

void GeometryBuffer::PushMaterialName(const std::string& name) {
    engine::Log::Info("Pushing new material " + name + " with curgr.empty=" + (curgr().isEmpty() ? "True" : "False"));
    // PushGroup moves curgr() to the new group, which the lines below then change. A group still
    // called "default" takes the material's name; others keep theirs.
    if (!curgr().isEmpty()) PushGroup(name);
    if (curgr().name == "default") curgr().name = name;
    curgr().materialName = name;
}

void GeometryBuffer::Trace() const {
    engine::Log::Info("OBJ has " + std::to_string(objects.size()) + " object(s)");
    engine::Log::Info("OBJ has " + std::to_string(vertices.size()) + " vertice(s)");
    engine::Log::Info("OBJ has " + std::to_string(uvs.size()) + " uv(s)");
    engine::Log::Info("OBJ has " + std::to_string(normals.size()) + " normal(s)");
    for (const auto& object : objects) {
        engine::Log::Info(object.name + " has " + std::to_string(object.groups.size()) + " group(s)");
        for (const auto& group : object.groups)
            engine::Log::Info(object.name + "/" + group.name + " has " + std::to_string(group.faces.size()) +
                              " faces(s)");
    }
}
