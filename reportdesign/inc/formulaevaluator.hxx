// Report formulas are evaluated by the report engine's evaluator, which the model shares.
#pragma once

#include <reportjob/formulaevaluator.hxx>
