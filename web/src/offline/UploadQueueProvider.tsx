// The background upload queue. Holds its place in the provider tree until the upload queue is built.

import type { ReactNode } from "react";

export function UploadQueueProvider({ children }: { children: ReactNode }) {
  return children;
}
