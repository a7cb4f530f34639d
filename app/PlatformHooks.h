// What the game hands the platform at start-up: the framework's address opener
// (e-mail links of the contact form, store and web pages) goes through the
// engine's opener, the simulated ad network draws its test ads in the window (the
// pages fitted above its banner), and the mediation gets the own video service.
#pragma once

// The framework's links open through Engine::UrlOpener (web, mail and store links only).
void InstallUrlOpener();
// The test-ad placeholder of the simulated ad network, with the game's pages kept
// clear of its banner; call once a scene is loaded.
void InstallTestAds();
// The mediation's "custom" service (priority 1, caching). The game places no own
// video manager, so the service fails when the mediation initialises it.
void InstallOwnVideoAds();
