import { installChunkReload } from "./core/boot/chunkReload";
import { renderApp } from "./core/boot/root";
import { overrideWindowOpen } from "./core/externalLinks";
import "./core/i18n/translations";
import "./styles/main.css";

overrideWindowOpen();
installChunkReload();
renderApp();
