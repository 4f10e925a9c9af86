// The pages of a PDF drawn into canvases, one after another; loaded on demand with the
// PDF renderer, which runs in its own worker.

import { GlobalWorkerOptions, getDocument, type PDFDocumentProxy } from "pdfjs-dist";
import workerUrl from "pdfjs-dist/build/pdf.worker.min.mjs?url";
import { useEffect, useRef, useState } from "react";

GlobalWorkerOptions.workerSrc = workerUrl;

const MAX_PAGES = 50;
const RENDER_SCALE = 1.5;

async function drawPages(pdf: PDFDocumentProxy, container: HTMLElement, cancelled: () => boolean) {
  const count = Math.min(pdf.numPages, MAX_PAGES);
  for (let number = 1; number <= count && !cancelled(); number += 1) {
    const page = await pdf.getPage(number);
    const viewport = page.getViewport({ scale: RENDER_SCALE });
    const canvas = document.createElement("canvas");
    canvas.width = viewport.width;
    canvas.height = viewport.height;
    canvas.className = "mx-auto mb-4 h-auto max-w-full bg-white shadow";
    canvas.dataset.pdfPage = String(number);
    container.append(canvas);
    await page.render({ canvas, viewport }).promise;
  }
}

export default function PdfPages({ url, onFailure }: { url: string; onFailure: () => void }) {
  const container = useRef<HTMLDivElement>(null);
  const [loading, setLoading] = useState(true);

  useEffect(() => {
    const target = container.current;
    if (!target) return;
    let cancelled = false;
    const task = getDocument({ url });
    task.promise
      .then((pdf) => drawPages(pdf, target, () => cancelled))
      .then(() => !cancelled && setLoading(false))
      .catch((error: unknown) => {
        if (cancelled) return;
        console.error("[viewer] could not draw the PDF", error);
        onFailure();
      });
    return () => {
      cancelled = true;
      void task.destroy();
      target.replaceChildren();
    };
  }, [url, onFailure]);

  return <div ref={container} data-pdf-pages data-loading={loading || undefined} className="h-full w-full overflow-y-auto p-4" />;
}
