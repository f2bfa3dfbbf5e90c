// @ts-check
// The engine's code: its module (hirei.js) and its WebAssembly, fetched after the page's
// first paint, the WebAssembly compiled once for every session's module to run.

/**
 * @typedef {import('./contract.js').EngineOptions} EngineOptions
 * @typedef {import('./contract.js').EngineModule} EngineModule
 */

// The engine's code, downloaded once (a preload is not reused by every browser) and
// compiled once, for every session to run. The page's modules, this one too, start after
// its first contentful paint (the head script in index.html.in): on a slow network the
// download would share the bandwidth that the font needs, and the compiling would hold
// up the frame.
/** @type {Promise<WebAssembly.Module>} */
export const engineCode = fetch('hirei.wasm').then((response) => {
  if (!response.ok) throw new Error(`hirei.wasm: HTTP ${response.status}`);
  if (response.headers.get('Content-Type')?.startsWith('application/wasm')) return WebAssembly.compileStreaming(response);
  return response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
});

/**
 * The engine's module on `view`, with `session` as its platform; rejects when its code
 * cannot be fetched, compiled or run (missing, blocked, cut short, or no network).
 * @param {Omit<EngineOptions, 'instantiateWasm'>} options @returns {Promise<EngineModule>}
 */
export const loadEngine = (options) => import('./hirei.js')
  .then(({ default: createHirei }) => new Promise((loaded, failed) => {
    /** Emscripten's hook for making the module's instance. @type {EngineOptions['instantiateWasm']} */
    const instantiateWasm = (imports, receiveInstance) => {
      engineCode
        .then((code) => WebAssembly.instantiate(code, imports).then((instance) => receiveInstance(instance, code)))
        .catch(failed);
      return {};
    };
    createHirei({ ...options, instantiateWasm }).then(loaded, failed);
  }));
