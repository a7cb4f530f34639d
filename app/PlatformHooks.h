// What the game hands the platform at start-up: the framework's address opener
// (e-mail links of the contact form, store and web pages) goes through the
// engine's opener, and the simulated ad network draws its test ads in the window.
#pragma once

// The framework's links open through Engine::UrlOpener (web, mail and store links only).
void InstallUrlOpener();
// The test-ad placeholder of the simulated ad network; call once a scene is loaded.
void InstallTestAds();
