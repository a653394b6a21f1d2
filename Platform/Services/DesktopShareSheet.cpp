/*
 * Writes the shared subject and text to the log as one message.
 */
#include "Services/DesktopShareSheet.h"

#include "Core/Log.h"

namespace engine {

void DesktopShareSheet::Share(const std::string& subject, const std::string& text) {
    Debug::Log("Share: " + subject + "\n" + text);
}

}  // namespace engine
