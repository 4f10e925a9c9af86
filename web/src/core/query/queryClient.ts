import { MutationCache, QueryCache, QueryClient } from "@tanstack/react-query";
import { reportError } from "../reportError";

const DAY_MS = 86_400_000;

/** The page's one query cache. */
export const queryClient = new QueryClient({
  queryCache: new QueryCache({
    onError: (error, query) => reportError.query(error, "query", query.queryKey),
  }),
  mutationCache: new MutationCache({
    onError: (error, _variables, _context, mutation) => reportError.query(error, "mutation", mutation.options.mutationKey),
  }),
  defaultOptions: {
    queries: {
      refetchOnWindowFocus: false,
      retry: 1,
      gcTime: DAY_MS,
    },
  },
});
