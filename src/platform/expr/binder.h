#pragma once
// Resolves the names of a syntax tree against a scope and types every node.
#include "platform/expr/program.h"
#include "platform/expr/scope.h"
#include "platform/expr/syntax.h"
#include "platform/result.h"

namespace th::expr {

/// The bound program of tree, or the first fault found with its position.
Result<Program> bind_program(const SyntaxTree& tree, const Scope& scope);

/// A name as a message shows it: upper case, as the xBase tools print names.
std::string shown_name(std::string_view name);

}  // namespace th::expr
