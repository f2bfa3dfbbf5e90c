// @ts-check
// What a link's query presets: the settings it gives that the engine's settings table takes.

/**
 * @typedef {import('./contract.js').Action} Action
 * @typedef {import('./contract.js').EngineModule} EngineModule
 * @typedef {import('./view.js').WindowView} WindowView
 */

// Link parameters that preset the window of `view`: what each does with a value, as
// [control, value, text]. Which values fit is the engine's settings table, the same as
// the desktop's options take; a value that does not fit is left out.
/** @type {Record<string, (value: string, view: WindowView) => [number, number, string]>} */
const linkParameters = {
  mode: (v, view) => [view.modeButtons[Number(v)], 0, ''],
  pace: (v, view) => [view.settingBoxes.pace, 0, v],
  count: (v, view) => [view.settingBoxes.count, 0, v],
  answers: (v, view) => [view.settingBoxes.answers, Number(v), ''],
  mute: (v, view) => [view.settingBoxes.mute, Number(v), ''],
};

/**
 * The link's value of setting `name`: of the values it gives that setting, the last that
 * fits, as a command line reads a setting given twice; null when none fits. Each value is
 * checked whole, with its length in bytes, so that a NUL in it is a part of what is refused.
 * @param {string} search @param {string} name @param {EngineModule} module
 * @returns {string | null}
 */
export function linkValue(search, name, module) {
  try {
    const fitting = new URLSearchParams(search).getAll(name).filter((value) =>
      module.ccall('hirei_link_fits', 'boolean', ['string', 'string', 'number'], [name, value, module.lengthBytesUTF8(value)]));
    return fitting.length > 0 ? fitting[fitting.length - 1] : null;
  } catch {
    return null; // a query that cannot be read presets nothing
  }
}

/**
 * @param {string} search @param {WindowView} view @param {EngineModule} module
 * @returns {Action[]}
 */
export function presetActions(search, view, module) {
  const actions = [];
  for (const [name, action] of Object.entries(linkParameters)) {
    const value = linkValue(search, name, module);
    if (value === null) continue;
    const [index, actionValue, text] = action(value, view);
    if (index >= 0) actions.push({ index, value: actionValue, text });
  }
  return actions;
}
