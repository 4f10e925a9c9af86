// The enterprise's cards for the task pickers, searched and paged; the previous pages stay
// shown while a new search loads.

import { keepPreviousData, useInfiniteQuery } from "@tanstack/react-query";
import type { Card } from "../cardRecords";
import { fetchEnterpriseCards } from "../cardApi";

interface CardsPage {
  data: Card[];
  nextPage?: number;
}

interface CardsAnswer {
  card?: { data?: unknown; current_page?: unknown; next_page_url?: unknown };
}

const FRESH_MS = 60_000;
const ALL_DIGITS = /^\d+$/;

export const enterpriseCardsKey = (enterpriseId: string, searchTerm: string) => ["allCards", enterpriseId, searchTerm] as const;

async function fetchPage(enterpriseId: string, searchTerm: string, page: number): Promise<CardsPage> {
  const answer = (await fetchEnterpriseCards(enterpriseId, { search: searchTerm, page })) as CardsAnswer | null;
  const data = Array.isArray(answer?.card?.data) ? (answer.card.data as Card[]) : [];
  const current = typeof answer?.card?.current_page === "number" ? answer.card.current_page : page;
  return { data, nextPage: answer?.card?.next_page_url ? current + 1 : undefined };
}

/** The pages' cards joined, each id once, in the order they came. */
export function joinedCards(pages: readonly CardsPage[] | undefined): Card[] {
  const seen = new Set<number | string>();
  return (pages ?? []).flatMap((page) =>
    page.data.filter((card) => {
      if (seen.has(card.id)) return false;
      seen.add(card.id);
      return true;
    }),
  );
}

export function useEnterpriseCards(enterpriseId: number | string | null | undefined, { searchTerm = "" }: { searchTerm?: string } = {}, options: { enabled?: boolean } = {}) {
  const id = String(enterpriseId ?? "").trim();
  return useInfiniteQuery({
    queryKey: enterpriseCardsKey(id, searchTerm),
    queryFn: ({ pageParam }) => fetchPage(id, searchTerm, pageParam),
    initialPageParam: 1,
    getNextPageParam: (last: CardsPage) => last.nextPage,
    placeholderData: keepPreviousData,
    staleTime: FRESH_MS,
    refetchOnWindowFocus: false,
    refetchOnReconnect: false,
    retry: 1,
    enabled: ALL_DIGITS.test(id) && options.enabled !== false,
  });
}
