// Linked after binding.cpp built for node, whose module is then ready: records the
// calls hirei_draw makes on the page and writes them into the page's HTML, so that the
// page can draw the start state before its own module has loaded.
//   node hirei-start-state.js TEMPLATE OUTPUT
const startStateCalls = [];
Module.page = new Proxy({}, { get: (_, method) => (...args) => startStateCalls.push([method, ...args]) });
Module._hirei_open(false, 0);
Module._hirei_draw();
(() => {
  const fs = require('fs');
  const [template, output] = process.argv.slice(2);
  // "<" escaped, so that no caption can end the script element it stands in.
  const json = JSON.stringify(startStateCalls).replace(/</g, '\\u003c');
  fs.writeFileSync(output, fs.readFileSync(template, 'utf8').replace('@START_STATE@', () => json));
})();
