// The answers of the planning modes as text, CSV or JSON.
#pragma once

#include <string>
#include <vector>

#include "app/plan_options.h"
#include "calc/plan_check.h"
#include "calc/plan_extra.h"
#include "calc/plan_train.h"
#include "common/machine_settings.h"

// What every answer says it answers.
struct TPlanContext {
    const TMachineSettings& Settings;
    std::string Dictionary;  // the name as given
    TPlanFormat Format = TPlanFormat::Text;
    bool Fits = false;  // rows carry fit_1 and fit_2
    std::int32_t FitMargin = 15;
};

std::string TrainsOutput(const TPlanContext& context, const std::vector<TPlanTrain>& trains);
std::string ExtraGearsOutput(const TPlanContext& context, const std::vector<TExtraGear>& gears);
std::string CheckOutput(const TPlanContext& context, const TCheckResult& check);
