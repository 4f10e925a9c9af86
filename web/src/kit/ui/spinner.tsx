import { LoaderCircle } from "lucide-react";
import type { ComponentProps } from "react";
import { cn } from "../cn";

/** A 16 px spinning icon announced as "Loading". */
export function Spinner({ className, ...props }: ComponentProps<"svg">) {
  return (
    <LoaderCircle role="status" aria-label="Loading" className={cn("size-4 animate-spin", className)} {...props} />
  );
}
