// The emoji picker, loaded with its emoji set (half a megabyte) when a pop-over first shows it.

import { lazy, Suspense, type ComponentProps } from "react";
import { cn } from "../cn";
import { Spinner } from "../ui/spinner";

const EmojiPicker = lazy(async () => ({ default: (await import("./EmojiPicker")).EmojiPicker }));

export function LazyEmojiPicker(props: ComponentProps<typeof EmojiPicker>) {
  const fallback = (
    <div className={cn("flex items-center justify-center", props.className)}>
      <Spinner />
    </div>
  );
  return (
    <Suspense fallback={fallback}>
      <EmojiPicker {...props} />
    </Suspense>
  );
}
