// A folder call sent from a dialog: its toasts, its running flag, and the folder list
// refreshed in every case.

import { useQueryClient } from "@tanstack/react-query";
import { useState } from "react";
import { queryKeys } from "../../core/query/queryKeys";
import { toast } from "../../kit/toast";

export function useFolderCall() {
  const queryClient = useQueryClient();
  const [sending, setSending] = useState(false);
  const run = async (call: () => Promise<unknown>, success: string, failure: string): Promise<boolean> => {
    setSending(true);
    try {
      await call();
      toast.success(success);
      return true;
    } catch {
      toast.error(failure);
      return false;
    } finally {
      setSending(false);
      void queryClient.invalidateQueries({ queryKey: queryKeys.folders() });
    }
  };
  return { sending, run };
}
