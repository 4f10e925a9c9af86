// The page's one React root, kept on the window so that a second evaluation of the
// entry module renders into the same root.

import { StrictMode } from "react";
import { createRoot, type Root } from "react-dom/client";
import { App } from "./App";

declare global {
  interface Window {
    __oxelRoot?: Root;
  }
}

export function renderApp(): void {
  let root = window.__oxelRoot;
  if (!root) {
    const element = document.getElementById("root");
    if (!element) throw new Error("missing #root element");
    root = createRoot(element);
    window.__oxelRoot = root;
  }
  root.render(
    <StrictMode>
      <App />
    </StrictMode>,
  );
}
