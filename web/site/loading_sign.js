// @ts-check
// What the sign that the drill is loading (shown by the page's head script for a press
// that comes before the engine) says when the engine's code cannot be had.

import { root } from './page_state.js';

// What the sign says when the engine's code could not be fetched or compiled: a missing
// or cut-short file, no network on a first visit, or a school's filter that blocks
// WebAssembly. The window stays as it is, for what needs no engine.
/** @param {unknown} error */
export function showLoadFailure(error) {
  console.error(`The drill could not load: ${error}`);
  const sign = document.getElementById('loading');
  if (sign.classList.contains('failed')) return;
  const text = document.createElement('p');
  text.textContent = 'ドリルを読み込めませんでした。再読み込みしてください。直らないときは、学校の IT 担当の方に、このサイトの .wasm ファイル (hirei.wasm) を許可するよう頼んでください。';
  const reload = document.createElement('button');
  reload.type = 'button';
  reload.textContent = '再読み込み';
  reload.addEventListener('click', () => location.reload());
  sign.replaceChildren(text, reload);
  sign.classList.add('failed');
  sign.setAttribute('role', 'alert');
  sign.hidden = false;
  root.removeAttribute('aria-busy');
}
