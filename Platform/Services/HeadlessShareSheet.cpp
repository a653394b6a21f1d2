/*
 * Copies both strings into the record, so a request outlives the caller's arguments.
 */
#include "Services/HeadlessShareSheet.h"

namespace engine {

void HeadlessShareSheet::Share(const std::string& subject, const std::string& text) {
    requests_.push_back({subject, text});
}

}  // namespace engine
