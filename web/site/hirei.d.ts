// The engine's module, which emscripten writes into the site as hirei.js: its factory.
import type { EngineModule, EngineOptions } from './contract.js';

export default function createHirei(options: EngineOptions): Promise<EngineModule>;
