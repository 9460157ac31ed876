// The VST 2.4 definitions come from Debian's clean-room FST headers (fst-dev).
#pragma once
#include <pluginterfaces/fst/aeffect.h>
