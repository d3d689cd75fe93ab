#pragma once

class Scene;

// Builds the authored game scene: every manager, screen, popup template and their wiring.
void BuildGameScene(Scene& scene);
