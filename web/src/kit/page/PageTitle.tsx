import { useEffect } from "react";

/** Sets the document title while mounted and gives the old one back on unmount. */
export function PageTitle({ title }: { title: string }) {
  useEffect(() => {
    const previous = document.title;
    document.title = title;
    return () => {
      document.title = previous;
    };
  }, [title]);
  return null;
}
