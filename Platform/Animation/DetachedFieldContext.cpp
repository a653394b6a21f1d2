/*
 * Turns a refused field value into an AssetError carrying the problem text unchanged.
 */
#include "Animation/DetachedFieldContext.h"

namespace engine {

void DetachedFieldContext::Fail(const std::string& problem) { throw AssetError(problem); }

}  // namespace engine
