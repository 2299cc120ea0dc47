// The client's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tenfold::client {

struct ClientOptions {
    static constexpr long long kLargestSide = 4096;

    // auto: the GL driver with vsync, unless that driver itself draws in software (Mesa's llvmpipe),
    // where SDL's software renderer is the cheaper of the two.
    enum class Renderer { Auto, Software, Gl };

    std::string profileDir;  // empty: the user's data folder (interactive) or memory (screenshots)
    std::string contentDir;  // empty: the content folder the game was built with
    std::string screenshot;  // a PNG to write; runs headless on SDL's offscreen video driver
    std::string script;      // a scenario script to play first
    long long frames = 1;    // frames to run after the script before the screenshot
    int width = 540, height = 960;
    Renderer renderer = Renderer::Auto;
    std::string scene;            // "loader" or "main"; empty: the loader, or the main game for a screenshot
    std::optional<int> language;  // --lang en|ru: this run's language, over the stored choice
    bool offscreen = false;       // set with --screenshot; also used by the render benchmark

    // Parses argv; nullopt and a message on a bad command line; "help" asks for the usage.
    static std::optional<ClientOptions> parse(const std::vector<std::string>& args, std::string& error);
    static const char* usage();
};

}  // namespace tenfold::client
