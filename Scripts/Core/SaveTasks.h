#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Core/Behaviour.h"
#include "Core/Json.h"
#include "Core/Ref.h"
#include "Core/Statics.h"
#include "Scripts/Core/ValuesToSave.h"

namespace game {

// The store of story progress: one record per conversation, by its sceneIndex, mirrored whole
// as indented JSON in the preference string "Key_SceneSavedData". The first store lives for the
// run; a later copy destroys itself.
class SaveTasks : public engine::Behaviour {
public:
    static inline engine::Static<engine::Ref<SaveTasks>> Instance;

    // Records in the order their keys entered the map; replacing a record keeps its place.
    std::vector<std::pair<int, ValuesToSave>> sceneSavedData;

    void SaveSceneData(int sceneIndex, ValuesToSave values);
    bool LoadSceneData(int sceneIndex, std::optional<ValuesToSave>& values) const;
    void ClearData();

    void Awake() override;

    // The stored text of a map: the layout the saved games rely on, byte for byte.
    static std::string Write(const std::vector<std::pair<int, ValuesToSave>>& records);
    // Reads a stored text; nothing when it is empty or null; throws std::invalid_argument when it
    // is not a map of records.
    static std::optional<std::vector<std::pair<int, ValuesToSave>>> Read(const std::string& text);

private:
    void LoadSavedTasks();

    static constexpr const char* SAVED_VALUES_KEY = "Key_SceneSavedData";
};

}  // namespace game
