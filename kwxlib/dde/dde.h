// All DDE classes of the library.
#pragma once

#include "kwxlib/dde/ddeconn.h"
#include "kwxlib/dde/ddedata.h"
#include "kwxlib/dde/ddeobj.h"
#include "kwxlib/dde/ddesrv.h"
#include "kwxlib/dde/ddestring.h"
#include "kwxlib/dde/ddetopic.h"
