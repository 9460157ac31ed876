#pragma once

#include "TarnquillAAX.h"

namespace tarnquill::aax
{

// The class factory of one component: its calls lead to AAXInstance.
TqAAXClassFactory makeClassFactory (const TqAAXComponent& component);

}   // namespace tarnquill::aax
