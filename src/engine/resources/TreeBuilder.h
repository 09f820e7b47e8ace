#pragma once

#include "engine/resources/ContentNode.h"
#include "engine/scene/GameObject.h"

#include <nlohmann/json.hpp>

#include <deque>

// Makes one tree of objects from its description, without running a hook. The objects and components come first and
// the fields afterwards, so that a field can name any object of the tree. It goes on after a mistake, to find them all.
class TreeBuilder final {
public:
    // `templates` is an object from name to tree, in which bases are looked up.
    explicit TreeBuilder(const nlohmann::json& templates) : templates(templates) {}

    void Build(const nlohmann::json& tree, std::string_view name, GameObject& root);
    const std::vector<std::string>& Problems() const { return problems; }

private:
    struct PendingFields {
        Component* component;
        ContentNode fields;
    };

    template <class Step>
    void Attempt(Step step);
    const nlohmann::json& WithParameters(const nlohmann::json& tree, const std::string& where,
                                         const ContentNode* given);
    void Apply(const nlohmann::json& tree, const std::string& where, GameObject& object, GameObject& root);
    void ApplyBase(const ContentNode& node, GameObject& object);
    void ApplyComponents(const ContentNode& components, GameObject& object);
    void ApplyChildren(const ContentNode& children, const std::string& where, GameObject& object, GameObject& root);
    void ReadFields(const PendingFields& entry);

    const nlohmann::json& templates;
    // Trees with their parameters filled in; the pending nodes point into them.
    std::deque<nlohmann::json> expanded;
    std::vector<PendingFields> pending;
    std::vector<std::string> openBases;
    std::vector<std::string> problems;
};
