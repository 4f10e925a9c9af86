// The browser's offer of the desktop client, with a link to its download page and a close
// button that keeps the offer away for 30 days.

import { useEffect, useState } from "react";
import { settings } from "../../core/settings";
import { desktopClientAnswers, dismissDesktopBanner, mayOfferDesktop } from "./desktopBanner";

export function DesktopBanner() {
  const [shown, setShown] = useState(false);
  useEffect(() => {
    if (!mayOfferDesktop()) return undefined;
    let current = true;
    void desktopClientAnswers().then((answers) => {
      if (current && !answers) setShown(true);
    });
    return () => {
      current = false;
    };
  }, []);
  if (!shown) return null;
  return (
    <div
      role="region"
      aria-label="Oxel Desktop"
      data-slot="desktop-banner"
      className="fixed bottom-4 left-1/2 z-40 flex -translate-x-1/2 items-center gap-3 rounded-full border bg-popover px-4 py-1.5 text-sm text-popover-foreground shadow-lg"
    >
      <span>Não tem o Oxel Desktop?</span>
      <a href={settings.desktop_download_url} target="_blank" rel="noopener noreferrer" className="font-medium text-primary hover:underline">
        Baixar aqui
      </a>
      <button
        type="button"
        aria-label="Fechar"
        className="text-muted-foreground hover:text-foreground"
        onClick={() => {
          dismissDesktopBanner();
          setShown(false);
        }}
      >
        ✕
      </button>
    </div>
  );
}
