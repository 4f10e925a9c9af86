// The WebSocket library, from the web project's dependencies: the stand-in has no
// package of its own, and web/ is where `make deps` installs the npm packages.

import { createRequire } from "node:module";

const requireFromWeb = createRequire(new URL("../../../web/package.json", import.meta.url));

export const { WebSocket, WebSocketServer } = requireFromWeb("ws");
