#pragma once
// An integer as decimal text: a minus sign for a negative value, no leading
// zeros ("%ld"). The one integer-to-text conversion of messages and labels.
#include "string_gpp/String_gpp.h"

String decimalText(long v);
