// What some browsers have beside the standard APIs that the page uses: Safari's
// webkit-prefixed audio and full screen.

interface Window {
  webkitAudioContext?: typeof AudioContext;
}

interface Document {
  readonly webkitFullscreenEnabled?: boolean;
  readonly webkitFullscreenElement?: Element | null;
  webkitExitFullscreen?(): void;
}

interface HTMLElement {
  webkitRequestFullscreen?(): void;
}
