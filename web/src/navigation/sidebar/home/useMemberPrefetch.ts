// Warming an environment's member list before it is opened: at once on focus and click,
// after the pointer has rested on the row; never for the current environment, never twice
// within 15 seconds, and a prefetch in flight is awaited instead of starting another.

import { useQueryClient } from "@tanstack/react-query";
import { useCallback, useEffect, useRef } from "react";
import { environmentMembersQuery } from "../../../environments/environmentSharing";
import { useAsRef } from "../../../kit/hooks/useAsRef";

export const HOVER_DELAY_MS = 1_500;
export const PREFETCH_GAP_MS = 15_000;

interface Bookkeeping {
  last?: number;
  flight?: Promise<void>;
  timer?: ReturnType<typeof setTimeout>;
}

export interface MemberPrefetch {
  prefetch: (environmentId: number) => Promise<void>;
  hoverStart: (environmentId: number) => void;
  hoverEnd: (environmentId: number) => void;
}

export function useMemberPrefetch(currentEnvironmentId: number | null | undefined): MemberPrefetch {
  const queryClient = useQueryClient();
  const books = useRef(new Map<number, Bookkeeping>());
  const current = useAsRef(currentEnvironmentId);

  const bookOf = useCallback((id: number) => {
    let book = books.current.get(id);
    if (!book) books.current.set(id, (book = {}));
    return book;
  }, []);

  const prefetch = useCallback(
    async (id: number) => {
      if (id === current.current) return;
      const book = bookOf(id);
      if (book.flight) return book.flight;
      if (book.last !== undefined && Date.now() - book.last < PREFETCH_GAP_MS) return;
      book.flight = queryClient.prefetchQuery(environmentMembersQuery(id)).finally(() => {
        book.last = Date.now();
        book.flight = undefined;
      });
      return book.flight;
    },
    [queryClient, bookOf, current],
  );

  const hoverEnd = useCallback((id: number) => {
    const book = books.current.get(id);
    if (book?.timer !== undefined) clearTimeout(book.timer);
    if (book) book.timer = undefined;
  }, []);

  const hoverStart = useCallback(
    (id: number) => {
      hoverEnd(id);
      bookOf(id).timer = setTimeout(() => void prefetch(id), HOVER_DELAY_MS);
    },
    [bookOf, hoverEnd, prefetch],
  );

  useEffect(() => {
    const all = books.current;
    return () => all.forEach((book) => book.timer !== undefined && clearTimeout(book.timer));
  }, []);

  return { prefetch, hoverStart, hoverEnd };
}
