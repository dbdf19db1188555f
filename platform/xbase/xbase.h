// The table engine in one include: tables, fields and tags, expressions,
// relations, the quoting helper and the error type.
#pragma once

#include "platform/xbase/error.h"
#include "platform/xbase/expression.h"
#include "platform/xbase/quote.h"
#include "platform/xbase/relation.h"
#include "platform/xbase/schema.h"
#include "platform/xbase/table.h"
