// Linked after binding.cpp built for node, whose module is then ready: records the
// calls hirei_draw makes on the page's view, for write_start_page.mjs to write into the
// page's HTML.
//   node hirei-start-state.js OUTPUT
const startStateCalls = [];
Module.view = new Proxy({}, { get: (_, method) => (...args) => startStateCalls.push([method, ...args]) });
Module._hirei_open(false, 0);
Module._hirei_draw();
require('fs').writeFileSync(process.argv[2], JSON.stringify(startStateCalls));
