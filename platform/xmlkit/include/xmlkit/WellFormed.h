#pragma once

#include <string>

namespace kest {

// Whether the kit would accept the text as a document (same parser and options as the
// director). On refusal, problem holds the reason as the kit would log it, naming source.
bool IsWellFormed(const std::string& text, const std::string& source, std::string& problem);

}  // namespace kest
