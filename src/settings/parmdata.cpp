#include "settings/parmdata.h"

#include <type_traits>

// Zero-initialised static storage: every field is 0 or empty until the
// profile is loaded.
Tnc_Parameters tncparms;

static_assert(std::is_trivial_v<Tnc_Parameters>, "the record must have no constructor");
static_assert(std::is_standard_layout_v<Tnc_Parameters>);
static_assert(sizeof(Tnc_Parameters::Corvel_Parms::FlowType) == 1);
static_assert(sizeof(Tnc_Parameters::Connect_Strings::Strings) ==
              MaxConnectStrings * ConnectStringSize);
