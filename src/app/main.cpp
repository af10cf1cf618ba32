#include <iostream>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/RunnerOptions.h"

int main(int argc, char** argv) {
    using namespace Quillfen::App;
    const ParsedOptions parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "duskcrow: " << parsed.error << "\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << UsageText();
        return 0;
    }
    return RunHeadless(parsed.options, std::cout);
}
